#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace engine {
namespace {

unsigned long long g_versionCounter = 0;
unsigned long long g_hierarchyCounter = 0;
unsigned long long g_physicsMoves = 0;

/// 2D affine map: world = M * local, columns (a, b) and (c, d), translation (tx, ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float id = 1.f / det;
        Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
        Vec2 t = r.ApplyLinear({tx, ty});
        r.tx = -t.x;
        r.ty = -t.y;
        return r;
    }
};

Affine LocalMatrix(Vec3 pos, float degrees, Vec3 scale) {
    // Most parents are not turned: cos(+0) and sin(+0) are exactly 1 and +0, so leaving out
    // the trigonometry gives the same bits (-0 still goes through sin for its sign).
    float cs = 1, sn = 0;
    if (degrees != 0 || std::signbit(degrees)) {
        const float r = degrees * kDeg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}

}  // namespace

/// The world matrix of a transform, worked out from its local poses and kept until one of
/// them or a parent changes. Always the full product from the transform up (never a kept
/// parent's matrix times the local one: that would round differently).
struct TransformWorld {
    static Affine Of(const Transform* t) {
        const unsigned long long v = t->version(), h = g_hierarchyCounter;
        float* w = t->world_;
        if (t->worldVersion_ == v && t->worldHierarchy_ == h)
            return {w[0], w[1], w[2], w[3], w[4], w[5]};
        Affine m = Local(t);
        for (const Transform* p = t->parent(); p; p = p->parent()) m = Local(p) * m;
        w[0] = m.a, w[1] = m.b, w[2] = m.c, w[3] = m.d, w[4] = m.tx, w[5] = m.ty;
        t->worldVersion_ = v;
        t->worldHierarchy_ = h;
        return m;
    }
    /// The local matrix, kept until this transform's own pose changes (a parent written by
    /// the physics every step leaves its turned children's sines and cosines as they were).
    static Affine Local(const Transform* t) {
        float* l = t->local_;
        if (t->localVersion_ != t->version_) {
            const Affine m = LocalMatrix(t->localPosition(), t->localRotation(), t->localScale());
            l[0] = m.a, l[1] = m.b, l[2] = m.c, l[3] = m.d, l[4] = m.tx, l[5] = m.ty;
            t->localVersion_ = t->version_;
        }
        return {l[0], l[1], l[2], l[3], l[4], l[5]};
    }
};

namespace {

Affine WorldMatrix(const Transform* t) { return TransformWorld::Of(t); }

float WorldZ(const Transform* t) {
    float z = 0;
    for (; t; t = t->parent()) z += t->localPosition().z;
    return z;
}

/// True when an odd number of axis flips lie above `t` (children then turn the other way).
bool Mirrored(const Transform* t) {
    bool m = false;
    for (; t; t = t->parent())
        if ((t->localScale().x < 0) != (t->localScale().y < 0)) m = !m;
    return m;
}

}  // namespace

void Transform::Touch() {
    version_ = ++g_versionCounter;
    if (physicsBelow_ > 0) ++g_physicsMoves;
}

void Transform::CountPhysics(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->physicsBelow_ += delta;
    ++g_physicsMoves;
}

unsigned long long Transform::PhysicsMoveStamp() { return g_physicsMoves; }

unsigned long long Transform::version() const {
    // Nothing anywhere changed since it was worked out: the parent chain needs no walk.
    if (cachedAt_ == g_versionCounter) return cachedVersion_;
    unsigned long long v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    cachedVersion_ = v;
    cachedAt_ = g_versionCounter;
    return v;
}

unsigned long long Transform::VersionBelow(const Transform& ancestor) const {
    unsigned long long v = 0;
    for (const Transform* t = this; t && t != &ancestor; t = t->parent_)
        v = std::max(v, t->version_);
    return v;
}

unsigned long long Transform::ChangeStamp() { return g_versionCounter; }
unsigned long long Transform::HierarchyStamp() { return g_hierarchyCounter; }

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    Touch();
}
void Transform::SetLocalRotation(float degrees) {
    localEuler_.z = degrees;
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const {
    Affine m = WorldMatrix(this);
    return {m.tx, m.ty, WorldZ(this)};
}

float Transform::positionZ() const { return WorldZ(this); }

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 l = WorldMatrix(parent_).Inverse().Apply(p.xy());
    SetLocalPosition({l.x, l.y, p.z - WorldZ(parent_)});
}

float Transform::rotation() const {
    // Kept until the transform, a parent or the hierarchy changes (a body's write-back asks
    // for its parent's once per child).
    const unsigned long long v = version();
    if (rotationVersion_ == v && rotationHierarchy_ == g_hierarchyCounter) return rotation_;
    rotation_ = WorkOutRotation();
    rotationVersion_ = v;
    rotationHierarchy_ = g_hierarchyCounter;
    return rotation_;
}

float Transform::WorkOutRotation() const {
    // Root first, each level wrapped into [0, 360) before the next is added, a level turned
    // the other way below an odd number of flips: the same sums in the same order as
    // parent->rotation() + (Mirrored(parent) ? -r : r), without walking the chain per level.
    const Transform* chain[32];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        if (n == 32) {  // deeper than any scene here: the plain recursive form
            float r = localEuler_.z;
            return Mathf::Repeat(parent_->rotation() + (Mirrored(parent_) ? -r : r), 360.f);
        }
        chain[n++] = t;
    }
    const Transform* root = chain[n - 1];
    float acc = Mathf::Repeat(root->localEuler_.z, 360.f);
    bool mirrored = (root->localScale_.x < 0) != (root->localScale_.y < 0);
    for (int i = n - 2; i >= 0; --i) {
        const Transform* t = chain[i];
        const float r = t->localEuler_.z;
        acc = Mathf::Repeat(acc + (mirrored ? -r : r), 360.f);
        if ((t->localScale_.x < 0) != (t->localScale_.y < 0)) mirrored = !mirrored;
    }
    return acc;
}

void Transform::SetRotation(float degrees) {
    if (!parent_) {
        SetLocalRotation(degrees);
        return;
    }
    float local = degrees - parent_->rotation();
    SetLocalRotation(Mirrored(parent_) ? -local : local);
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        e.x += p->localEuler_.x;
        e.y += p->localEuler_.y;
    }
    return {Mathf::Repeat(e.x, 360.f), Mathf::Repeat(e.y, 360.f), rotation()};
}

void Transform::SetEulerAngles(Vec3 e) {
    Vec3 above{};
    for (const Transform* p = parent_; p; p = p->parent_) {
        above.x += p->localEuler_.x;
        above.y += p->localEuler_.y;
    }
    localEuler_.x = e.x - above.x;
    localEuler_.y = e.y - above.y;
    SetRotation(e.z);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec2 Transform::right() const { return engine::Rotate(Vec2{1, 0}, rotation()); }
Vec2 Transform::up() const { return engine::Rotate(Vec2{0, 1}, rotation()); }

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 w = WorldMatrix(this).Apply(local.xy());
    return {w.x, w.y, WorldZ(this) + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 l = WorldMatrix(this).Inverse().Apply(world.xy());
    return {l.x, l.y, world.z - WorldZ(this)};
}

Vec2 Transform::TransformDirection(Vec2 local) const { return engine::Rotate(local, rotation()); }
Vec2 Transform::InverseTransformDirection(Vec2 world) const {
    return engine::Rotate(world, -rotation());
}

void Transform::Translate(Vec3 delta) { SetPosition(position() + delta); }
void Transform::Rotate(float degrees) { SetLocalRotation(localEuler_.z + degrees); }

void Transform::Detach() {
    if (!parent_) return;
    ++g_hierarchyCounter;
    if (physicsBelow_)
        for (Transform* p = parent_; p; p = p->parent_) p->physicsBelow_ -= physicsBelow_;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error(Str("cannot parent '", name(), "' under its own descendant"));
        return;
    }
    SceneObject& go = gameObject();
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    const bool wasActive = go.activeInHierarchy();
    const int scene = go.sceneHandle();

    Detach();
    ++g_hierarchyCounter;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (physicsBelow_)
            for (Transform* p = parent; p; p = p->parent_) p->physicsBelow_ += physicsBelow_;
    } else {
        go.sceneHandle_ = scene;  // a new root stays in the scene it was in
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Touch();
    go.RecomputeActive();
    if (go.activeInHierarchy() != wasActive) {
        if (go.activeInHierarchy())
            World::Get().Activated(go);
        else
            World::Get().Deactivated(go);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.insert(sib.begin(), this);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->name() == part && !c->gameObject().destroyed_ && !c->gameObject().going_) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::string Transform::Path() const {
    std::string path = name();
    for (const Transform* p = parent_; p; p = p->parent_) path = p->name() + "/" + path;
    return path;
}

}  // namespace engine
