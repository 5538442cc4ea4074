#pragma once
// Seconds without a touch after which the screens' decorative loops rest (loops_at_rest.hpp).
inline constexpr double kLoopsRestAfter = 8.0;
