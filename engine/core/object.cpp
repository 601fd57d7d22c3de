#include "engine/core/object.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots;  // slot 0 stays empty (the null id) once the first object came
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
// Constant-initialised: there before any object and gone after every other static (a
// function-local one cost a guard check on every Ref look-up, a thousand a frame).
constinit Registry g_registry;
Registry& Reg() { return g_registry; }
}  // namespace

Object::Object() {
    auto& r = Reg();
    if (r.slots.empty()) r.slots.push_back({});  // the null id's slot
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    auto& r = Reg();
    Slot& s = r.slots[id_.index];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    r.freeList.push_back(id_.index);
    --r.live;
}

Object* Object::Lookup(ObjectId id) {
    auto& r = Reg();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

void DeadRefAccess(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string what = std::string("Ref<") +
                             (status == 0 && name ? name.get() : type.name()) +
                             ">: used while null or after its object was destroyed";
    assert(!"a Ref was used while null or after its object was destroyed");
    throw DeadRefError(what);
}

}  // namespace engine
