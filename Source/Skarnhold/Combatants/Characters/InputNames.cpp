#include "Combatants/Characters/InputNames.h"

namespace SkarnInput
{
const TArray<FInputName>& Names()
{
    static const TArray<FInputName> Table = {
        {MoveForward, EInputKind::Axis},
        {MoveRight, EInputKind::Axis},
        {AttackFocus, EInputKind::Action, EActionType::AT_AttackFocus, TEXT(""), true},
        {AttackSweep, EInputKind::Action, EActionType::AT_AttackSweep, TEXT(""), true},
        {CastSpell, EInputKind::Action, EActionType::AT_AttackSpell, TEXT(""), true},
        {Dodge, EInputKind::Action, EActionType::AT_Dash, TEXT(""), true},
        {Shield, EInputKind::Action, EActionType::AT_Block, TEXT(""), true},
        {GrowWeapon, EInputKind::Action, EActionType::AT_Custom, GrowWeaponAction, false},
        {Pause, EInputKind::Action},
        {Bypass, EInputKind::Action},
    };
    return Table;
}

namespace
{
// The table's names as names, made once: handlers and bots look them up on every press.
const TArray<FName>& NameKeys()
{
    static const TArray<FName> Keys = []
    {
        TArray<FName> Out;
        for (const FInputName& Entry : Names())
            Out.Add(FName(Entry.Name));
        return Out;
    }();
    return Keys;
}
} // namespace

const FInputName* Find(FName Name)
{
    const int32 Index = NameKeys().IndexOfByKey(Name);
    return Index == INDEX_NONE ? nullptr : &Names()[Index];
}

FName ActionFor(EActionType Type)
{
    if (Type == EActionType::AT_MAX)
        return NAME_None;
    const TArray<FInputName>& Table = Names();
    for (int32 i = 0; i < Table.Num(); ++i)
        if (Table[i].Kind == EInputKind::Action && Table[i].Action == Type)
            return NameKeys()[i];
    return NAME_None;
}
} // namespace SkarnInput
