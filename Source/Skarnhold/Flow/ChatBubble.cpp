/*
 * Ages a dialog bubble by a fixed step per timer call and reports whether its time is up and how
 * much is left.
 */
#include "Flow/ChatBubble.h"

#include "Engine/Texture2D.h"

void UChatBubble::Reflect(FClassBuilder& Class)
{
    constexpr EPropertyFlags Flags = CPF_EditAnywhere | CPF_BlueprintReadWrite;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.Property(REFLECT_MEMBER(BubbleText), Flags)
        .Property(REFLECT_MEMBER(CharacterPortrait), Flags)
        .Property(REFLECT_MEMBER(NameOfCharacter), Flags)
        .Property(REFLECT_MEMBER(LifetimeMax), Flags)
        .Property(REFLECT_MEMBER(LifetimeCurrent), CPF_None)
        .Function(REFLECT_MEMBER(IsDead), {}, Pure)
        .Function(REFLECT_MEMBER(LifetimeLeft), {}, Pure);
}

float UChatBubble::IsDead() const
{
    // With a limit of 2 and steps of 0.0166, 120 calls give 1.992 and the 121st passes it.
    return LifetimeCurrent > LifetimeMax ? 1.0f : 0.0f;
}

float UChatBubble::LifetimeLeft() const
{
    // An age of 5 against a limit of 3 gives 3 - 3 = 0.
    return LifetimeMax - FMath::Min(LifetimeMax, LifetimeCurrent);
}

void UChatBubble::FakeTick_Implementation()
{
    Super::FakeTick_Implementation();
    LifetimeCurrent += FakeTickInterval;
}
