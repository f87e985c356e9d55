/*
 * Overloads that turn a key into 32 bits; small integers and enums map to their own value, without
 * mixing.
 */
#pragma once
// GetTypeHash for the key types the containers use.
#include "HAL/Platform.h"

#include <type_traits>

inline uint32 GetTypeHash(int32 V)
{
    return static_cast<uint32>(V);
}
inline uint32 GetTypeHash(uint32 V)
{
    return V;
}
inline uint32 GetTypeHash(uint8 V)
{
    return V;
}
inline uint32 GetTypeHash(int64 V)
{
    // Folds in the upper half, so keys that differ just above bit 31 do not all collide.
    return static_cast<uint32>(V) ^ static_cast<uint32>(static_cast<uint64>(V) >> 32);
}
inline uint32 GetTypeHash(uint64 V)
{
    return static_cast<uint32>(V) ^ static_cast<uint32>(V >> 32);
}
inline uint32 GetTypeHash(const void* P)
{
    // Drops the low four bits, which are equal for objects aligned to 16 bytes.
    const auto V = reinterpret_cast<std::uintptr_t>(P) >> 4;
    return static_cast<uint32>(V) ^ static_cast<uint32>(static_cast<uint64>(V) >> 32);
}
template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>> inline uint32 GetTypeHash(E V)
{
    return static_cast<uint32>(V);
}
inline uint32 HashCombine(uint32 A, uint32 B)
{
    // Not symmetric: swapping A and B generally changes the result.
    return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}
