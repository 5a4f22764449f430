// The four text attributes that the inline markers switch, as bits of a run's flags and of a
// body style.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t Bold = 0x02;
inline constexpr std::uint8_t Italic = 0x04;
inline constexpr std::uint8_t Underline = 0x08;
inline constexpr std::uint8_t StrikeOut = 0x10;
inline constexpr std::uint8_t kAttributeBits = Bold | Italic | Underline | StrikeOut;
