#pragma once
// Basic integer and character types, spelled the way engine code expects.
#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;
using TCHAR = wchar_t;
using ANSICHAR = char;
using WIDECHAR = wchar_t;

#define SKARN_TEXT_PASTE(x) L##x
#define TEXT(x) SKARN_TEXT_PASTE(x)

#ifndef INDEX_NONE
#define INDEX_NONE (-1)
#endif

#define FORCEINLINE inline
