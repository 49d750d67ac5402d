// Source modes: what kind of source the lines being read are. The low 16
// bits double as the type flags of the labels defined in that mode.
#pragma once

#include <cstdint>

namespace veltro {

inline constexpr std::uint32_t MODE_NONE = 0;
inline constexpr std::uint32_t MODE_SPIN = 0x10000;
inline constexpr std::uint32_t MODE_ASM = 0x20301;
inline constexpr std::uint32_t MODE_LAYOUT = 0x30000;
inline constexpr std::uint32_t MODE_LAYOUT_ASM = 0x30001;
inline constexpr std::uint32_t MODE_LAYOUT_SPIN = 0x30002;
inline constexpr std::uint32_t MODE_LAYOUT_DATA = 0x30004;
inline constexpr std::uint32_t MODE_ENDED = 0x40000;

// Cog code: assembly, plain or in a layout.
inline bool IsCogCodeMode(std::uint32_t mode) { return (mode & 1u) != 0; }

}  // namespace veltro
