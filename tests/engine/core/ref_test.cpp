// Ref<T> conversions follow the class tree, RefCast checks the real type, and `->` on a
// dead handle never reaches the freed object.

#include <type_traits>

#include "tests/engine/core/core_fixture.h"

namespace engine::test {
namespace {

class Vehicle : public Component {
  public:
    int wheels = 4;
};
class Truck : public Vehicle {
  public:
    int axles = 3;
};
class Boat : public Component {};

// The downcast probe: none of these may compile. A Ref<Base> once converted to a Ref<Derived>
// without a cast and read another object's fields through it.
static_assert(!std::is_convertible_v<Ref<Vehicle>, Ref<Truck>>, "downcast needs RefCast");
static_assert(!std::is_constructible_v<Ref<Truck>, Ref<Vehicle>>, "downcast needs RefCast");
static_assert(!std::is_constructible_v<Ref<Boat>, Ref<Vehicle>>, "unrelated types never convert");
static_assert(!std::is_constructible_v<Ref<Truck>, Vehicle*>, "nor from a base pointer");
// Upcasts stay implicit.
static_assert(std::is_convertible_v<Ref<Truck>, Ref<Vehicle>>);
static_assert(std::is_convertible_v<Ref<Truck>, Ref<Component>>);
static_assert(std::is_convertible_v<Truck*, Ref<Vehicle>>);

class RefTest : public CoreTest {};

TEST_F(RefTest, UpcastKeepsTheObjectAndGoesNullWithIt) {
    SceneObject* o = SceneObject::Create("truck");
    Truck* truck = o->AddComponent<Truck>();
    Ref<Truck> t(truck);
    Ref<Vehicle> v = t;
    Ref<Component> c = v;
    EXPECT_EQ(v.get(), static_cast<Vehicle*>(truck));
    EXPECT_EQ(c.get(), static_cast<Component*>(truck));
    Destroy(o);
    Frames(1);
    EXPECT_FALSE(v);
    EXPECT_FALSE(c);
}

TEST_F(RefTest, RefCastGivesTheObjectOnlyWhenItIsOfThatType) {
    SceneObject* o = SceneObject::Create("pair");
    Ref<Vehicle> truck(o->AddComponent<Truck>());
    Ref<Vehicle> car(o->AddComponent<Vehicle>());
    Ref<Truck> asTruck = RefCast<Truck>(truck);
    ASSERT_TRUE(asTruck);
    EXPECT_EQ(asTruck->axles, 3);
    EXPECT_FALSE(RefCast<Truck>(car)) << "a plain Vehicle is not a Truck";
    EXPECT_FALSE(RefCast<Truck>(Ref<Vehicle>{}));
    EXPECT_EQ(RefCast<Truck>(static_cast<Component*>(truck.get())), asTruck);
    Destroy(o);
    Frames(1);
    EXPECT_FALSE(RefCast<Truck>(truck)) << "a dead handle casts to null";
}

#ifdef NDEBUG
TEST_F(RefTest, ArrowOnADeadHandleThrowsInsteadOfReadingFreedMemory) {
    SceneObject* o = SceneObject::Create("gone");
    Ref<Truck> t(o->AddComponent<Truck>());
    EXPECT_EQ(t->axles, 3);
    Destroy(o);
    Frames(1);
    EXPECT_THROW((void)t->axles, DeadRefError);
    EXPECT_THROW((void)*Ref<Truck>{}, DeadRefError);
    try {
        (void)t->wheels;
    } catch (const DeadRefError& e) {
        EXPECT_NE(std::string(e.what()).find("Truck"), std::string::npos) << e.what();
    }
}
#else
TEST_F(RefTest, ArrowOnADeadHandleAsserts) {
    Ref<Truck> t;
    EXPECT_DEATH((void)t->axles, "destroyed");
}
#endif

}  // namespace
}  // namespace engine::test
