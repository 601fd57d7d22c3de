#include "game/shell/date_time_manager.h"

#include "engine/core/clock.h"
#include "game/progress/keys.h"

namespace game {

std::string DateTimeManager::TodayShort() {
    engine::DateTime d = engine::Clock::Now();
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

void DateTimeManager::SetLastDate() {
    Keys::BlahBlahBlackSheep.Set(TodayShort());
    Keys::HaveYouAnyWool.Set(0);
}

}  // namespace game
