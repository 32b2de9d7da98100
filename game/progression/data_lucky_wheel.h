// DataLuckyWheel: the lucky wheel's catalogue asset. For now only its daily allowance of video
// spins, the default of the stored count of video spins left today.
// TODO: the catalogue feature completes it (the wheel's slots and the spin-count track).
#pragma once

#include <cstdint>

namespace brakko {

class DataLuckyWheel {
public:
    // Used when the asset gives none, and by the saved data when no asset is set.
    static constexpr int32_t kDefaultNumberSpinDaily = 3;

    int32_t NumberSpinDaily = kDefaultNumberSpinDaily;  // video spins a day, >= 0
};

}  // namespace brakko
