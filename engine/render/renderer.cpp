/*
 * Keeps the live renderers in one list: constructors append and destructors erase without
 * reordering, so list order and serial order agree.
 */
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t g_serial = 0;
}  // namespace

Renderer::Renderer() : serial_(++g_serial) { Registry().push_back(this); }

Renderer::~Renderer() { std::erase(Registry(), this); }

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace engine
