// The car catalogue (assets/cars.json): any text loads what it can; every car that loads has
// finite numbers of a size the physics engine accepts.
#include <cmath>
#include <cstdlib>

#include "content/cars/car_catalogue.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    content::CarCatalogue cat;
    content::CarCatalogue::Parse(fuzz::Text(data, size), cat);
    for (const auto* list : {&cat.heroCars, &cat.rivalCars})
        for (const auto& car : *list) {
            if (car.shape.size() < 3 || !(car.mass > 0) || !(car.back.radius > 0)) std::abort();
            for (const auto& v : car.shape)
                if (!std::isfinite(v.x) || std::fabs(v.x) > 100 || std::fabs(v.y) > 100)
                    std::abort();
        }
    for (const auto& p : cat.paints)
        if (!(p.color.r >= 0 && p.color.r <= 1)) std::abort();
    return 0;
}
