#pragma once
// The Knight's attacks, the arena's as they stand and the hero's retargeted at its foes: a sweep, a strike that
// slows whom it hits when charged, a shield that stuns whoever strikes it, and an axe thrown out and caught again.
// Built once, the first time they are asked for; they hit everyone on the other side.
class UClass;

namespace SkarnholdContent
{
struct FKnightAttacks
{
    UClass* Sweep = nullptr;
    UClass* Strike = nullptr;
    UClass* Shield = nullptr;
    UClass* Axe = nullptr;
};
const FKnightAttacks& KnightAttacks();
} // namespace SkarnholdContent
