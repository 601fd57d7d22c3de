/*
 * Drives game coroutines from one shared list of entries. Start appends an entry and resumes it at
 * once; when the body waits, a RoutineWait is stored in its promise, and ResumeDue or
 * ResumeEndOfFrame later tests that wait and resumes the body. Kill destroys the coroutine but
 * only marks its entry dead, and Compact removes such entries after a pass. A resumed body can
 * start or stop other routines, so the passes walk the list by index.
 */
#include "engine/core/routine.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct Entry {
    uint64_t id = 0;
    uint64_t parent = 0;  ///< routine that awaits this one as a child (0: none)
    ObjectId owner;
    Routine::Handle h;
    bool running = false;        ///< inside resume() right now
    bool stopRequested = false;  ///< stopped while running; destroyed when it suspends
    // The coroutine is destroyed; the entry keeps its place so that indexes used by a loop in
    // progress stay valid until Compact.
    bool dead = false;
};

struct State {
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t endTick = 0;
    bool inEndPass = false;
};

State& S() {
    static State s;
    return s;
}

Entry* Find(uint64_t id) {
    for (auto& e : S().entries)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

// Only a suspended coroutine may be destroyed, so a running one is just flagged, and ResumeAt
// calls Kill again once control returns.
void Kill(Entry& e) {
    if (e.dead) return;
    if (e.running) {  // stopped from inside itself: finish the job when it suspends
        e.stopRequested = true;
        return;
    }
    e.dead = true;
    if (e.h) e.h.destroy();
    e.h = {};
    // Children die with their parent.
    uint64_t id = e.id;
    for (size_t i = 0; i < S().entries.size(); ++i) {
        Entry& c = S().entries[i];
        if (!c.dead && c.parent == id) Kill(c);
    }
}

// Resumes entry i; afterwards the entry is re-read by index (the vector may have grown).
void ResumeAt(size_t i) {
    auto& es = S().entries;
    // The handle is copied first: the body may call Start, whose push_back can move the entries.
    Routine::Handle h = es[i].h;
    es[i].running = true;
    h.resume();
    Entry& e = S().entries[i];
    e.running = false;
    if (e.stopRequested || h.done()) {
        e.stopRequested = false;
        Kill(e);
    }
}

void Compact() {
    auto& es = S().entries;
    std::erase_if(es, [](const Entry& e) { return e.dead; });
}

bool FrameWaitOver(const RoutineWait& w) {
    using K = RoutineWait::Kind;
    if (w.kind == K::EndOfFrame || w.kind == K::None) return false;
    // A zero-second wait begun in frame 10 is over in frame 11 at the earliest.
    if (Time::frameCount <= w.frame) return false;  // never in the frame the wait began
    switch (w.kind) {
        case K::NextFrame:
            return true;
        case K::GameTime:
            return Time::time >= w.until;
        case K::RealTime:
            return Time::realtimeSinceStartup >= w.until;
        case K::Until:
            return w.pred && w.pred();
        case K::Child:
            // Also true for a stopped child, so the parent goes on. A child's entry lies after its
            // parent's, so when the child runs to its end in ResumeDue, the parent notices at the
            // next pass.
            return !RoutineScheduler::IsRunning(w.child);
        default:
            return false;
    }
}

void SetWait(Routine::Handle h, RoutineWait w) {
    w.frame = Time::frameCount;
    h.promise().wait = std::move(w);
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Game code uses no exceptions for control flow; an escaped one is a bug.
    Log::Error("an exception escaped a routine");
    std::terminate();
}

// Starts the child at once under the parent's owner. If it has already ended, returning false lets
// the parent continue without suspending; otherwise the parent link set here makes Kill take the
// child down with its parent.
bool Routine::await_suspend(Handle parent) {
    uint64_t child = RoutineScheduler::Start(parent.promise().owner, std::move(*this));
    if (!RoutineScheduler::IsRunning(child)) return false;  // finished at once: go on
    if (Entry* c = Find(child)) {
        for (auto& e : S().entries)
            if (e.h == parent && !e.dead) c->parent = e.id;
    }
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = child;
    SetWait(parent, std::move(w));
    return true;
}

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(id); }

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    SetWait(h, std::move(w));
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = Time::time + seconds;
    SetWait(h, std::move(w));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Time::realtimeSinceStartup + seconds;
    SetWait(h, std::move(w));
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    // A wait that begins during the end-of-frame pass belongs to the next frame's pass.
    w.endTick = S().endTick + (S().inEndPass ? 1 : 0);
    SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.pred = pred;
    SetWait(h, std::move(w));
}

// Runs the routine up to its first wait before returning, so the id may belong to one that is
// already over. An empty routine gives 0, which no entry has, as nextId begins at 1.
uint64_t RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    h.promise().owner = owner;
    auto& s = S();
    uint64_t id = s.nextId++;
    s.entries.push_back(Entry{id, 0, owner, h});
    ResumeAt(s.entries.size() - 1);
    return id;
}

void RoutineScheduler::Stop(uint64_t id) {
    if (Entry* e = Find(id)) Kill(*e);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    auto& es = S().entries;
    for (size_t i = 0; i < es.size(); ++i)
        if (!es[i].dead && es[i].owner == owner) Kill(es[i]);
}

bool RoutineScheduler::IsRunning(uint64_t id) {
    if (id == 0) return false;
    Entry* e = Find(id);
    // A routine flagged while running counts as stopped here, though Count still includes it.
    return e && !e->stopRequested;
}

void RoutineScheduler::ResumeDue() {
    auto& s = S();
    size_t n = s.entries.size();  // routines started during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        Entry& e = s.entries[i];
        if (e.dead || e.running || !e.h) continue;
        if (FrameWaitOver(e.h.promise().wait)) ResumeAt(i);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    auto& s = S();
    s.inEndPass = true;
    size_t n = s.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = s.entries[i];
        if (e.dead || e.running || !e.h) continue;
        const RoutineWait& w = e.h.promise().wait;
        // With endTick 5, a wait begun before the pass holds 5 and is resumed now; one begun
        // inside it holds 6 and is left for the following pass.
        if (w.kind == RoutineWait::Kind::EndOfFrame && w.endTick <= s.endTick) ResumeAt(i);
    }
    s.inEndPass = false;
    ++s.endTick;
    Compact();
}

size_t RoutineScheduler::Count() {
    size_t n = 0;
    for (auto& e : S().entries)
        if (!e.dead) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    auto& es = S().entries;
    for (auto& e : es) {
        // Makes Kill destroy the coroutine rather than defer, so Clear must be called from outside
        // any routine.
        e.running = false;
        Kill(e);
    }
    es.clear();
}

}  // namespace engine
