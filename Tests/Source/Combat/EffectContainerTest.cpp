// The effect queue's own container, as reflection sees it: an array of FEffect.
#include "Combat/EffectQueue.h"
#include "CombatTestTypes.h"

#include <gtest/gtest.h>

// Holds a queue in a reflected property, as a hurt box does, without a world.
class UEffectQueueHolder : public UObject
{
    // The holder gives the collector test a UObject whose only link to the responses is its queue.
    REFLECTED_CLASS(UEffectQueueHolder, UObject)
public:
    FEffectQueue Queue;
};
void UEffectQueueHolder::Reflect(FClassBuilder& Class)
{
    // Registering the member lets the garbage collector walk from the holder into the queue.
    // Without it the collector could neither keep the responses alive nor null their pointers.
    Class.Property(REFLECT_MEMBER(Queue));
}

namespace
{
// Builds an effect whose single entry already counts as initialized, so a dispatch would not make
// an object for it. A null Functor gives an entry that is present but answers nothing.
FEffect EffectAnswering(UCombatEffectResponseFunctor* Functor)
{
    FEffectResponse Response;
    Response.Initialized = true;
    Response.GeneratedFunctor = Functor;
    return MakePermanentEffect({Response});
}

FProperty* EffectsProperty()
{
    return FEffectQueue::StaticStruct()->FindPropertyByName(FName(TEXT("Effects")));
}
} // namespace

// The engine's TArray is not specialised for the game's type: every file sees the same TArray<FEffect>.
static_assert(!std::is_base_of_v<TStableArray<FEffect>, TArray<FEffect>>);
static_assert(std::is_same_v<decltype(FEffectQueue::Effects), TStableArray<FEffect>>);

TEST(EffectContainerTest, ReflectedAsAnArrayOfEffects)
{
    FProperty* Effects = EffectsProperty();
    ASSERT_NE(Effects, nullptr);
    EXPECT_EQ(Effects->GetKind(), FProperty::EKind::Array);
    EXPECT_EQ(Effects->GetCPPType(), FString(TEXT("TArray<FEffect>")));
    EXPECT_TRUE(Effects->ContainsObjectReferences());

    const FArrayProperty* Container = CastField<FArrayProperty>(Effects);
    ASSERT_NE(Container, nullptr);
    EXPECT_EQ(Container->GetInner()->GetStruct(), FEffect::StaticStruct());

    FEffectQueue Queue;
    Queue.AddEffect(EffectAnswering(nullptr));
    Queue.AddEffect(MakeTimedEffect(0.f, 2.f));
    // This is the address of the array inside Queue, which is what the array property's own
    // methods take, not the address of the queue.
    void* Value = Effects->ContainerPtrToValuePtr(&Queue);
    ASSERT_EQ(Container->Num(Value), 2);
    EXPECT_EQ(Container->GetElement(Value, 0), &Queue.Effects[0]);
    // With two elements, index 2 is one past the end. It and -1 both give null instead of an
    // address outside the array.
    EXPECT_EQ(Container->GetElement(Value, 2), nullptr);
    EXPECT_EQ(Container->GetElement(Value, -1), nullptr);
    // Printed as an array of its elements, each as the struct it is.
    EXPECT_EQ(Effects->ExportText(Value), FString(TEXT("(")) + SkarnReflection::ExportValue(Queue.Effects[0]) +
                                              TEXT(",") + SkarnReflection::ExportValue(Queue.Effects[1]) + TEXT(")"));
}

TEST(EffectContainerTest, CopiesThroughReflectionAreDeep)
{
    FEffectQueue Source;
    Source.AddEffect(EffectAnswering(nullptr));
    FEffectQueue Copy;
    FEffectQueue::StaticStruct()->CopyScriptStruct(&Copy, &Source);
    ASSERT_EQ(Copy.Effects.Num(), 1);
    EXPECT_NE(&Copy.Effects[0], &Source.Effects[0]);
    // Emptying the copy's inner array shows that the copy goes two levels down: the effects and
    // their response arrays are both separate.
    Copy.Effects[0].Responses.Empty();
    EXPECT_EQ(Source.Effects[0].Responses.Num(), 1);

    FEffectQueue ByProperty;
    FProperty* Effects = EffectsProperty();
    Effects->CopyValue(Effects->ContainerPtrToValuePtr(&ByProperty), Effects->ContainerPtrToValuePtr(&Source));
    ASSERT_EQ(ByProperty.Effects.Num(), 1);
    EXPECT_NE(&ByProperty.Effects[0], &Source.Effects[0]);
}

TEST(EffectContainerTest, CollectorKeepsResponsesAndNullsPendingKillOnes)
{
    UEffectQueueHolder* Holder = NewObject<UEffectQueueHolder>();
    // Rooting the holder makes it a starting point for the collector. Kept and Doomed are then
    // reachable through the queue alone.
    Holder->AddToRoot();
    UTestNativeResponse* Kept = NewObject<UTestNativeResponse>();
    UTestNativeResponse* Doomed = NewObject<UTestNativeResponse>();
    Holder->Queue.AddEffect(EffectAnswering(Kept));
    Holder->Queue.AddEffect(EffectAnswering(Doomed));
    // Weak pointers watch the objects without keeping them alive, so they can't influence the
    // result.
    const FWeakObjectPtr KeptWatch(Kept), DoomedWatch(Doomed);
    CollectGarbage();
    EXPECT_NE(KeptWatch.Get(), nullptr);
    EXPECT_NE(DoomedWatch.Get(), nullptr);

    // The queue still refers to Doomed here, but a pending kill object is not kept by a reference.
    // The collector clears the pointer and leaves the entry in place.
    Doomed->MarkPendingKill();
    CollectGarbage();
    EXPECT_EQ(Holder->Queue.Effects[0].Responses[0].GeneratedFunctor, Kept);
    EXPECT_EQ(Holder->Queue.Effects[1].Responses[0].GeneratedFunctor, nullptr);
    // Passing true also returns objects that are pending kill, so null here means the object is
    // really gone and not merely marked.
    EXPECT_EQ(DoomedWatch.Get(true), nullptr);
}
