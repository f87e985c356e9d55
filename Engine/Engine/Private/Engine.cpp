#include "Engine/Engine.h"

#include "Animation/AnimSequence.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"

UEngine* GEngine = nullptr;

void UEngine::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage)
{
    const FScreenDebugMessage Message{Key, TimeToDisplay, DisplayColor, DebugMessage};
    MessageLog.Add(Message);
    if (!bEnableOnScreenDebugMessages)
        return;
    if (Key != -1)
        for (FScreenDebugMessage& Shown : ShownMessages)
            if (Shown.Key == Key)
            {
                Shown = Message;
                return;
            }
    ShownMessages.Add(Message);
}

void UEngine::ClearMessages()
{
    MessageLog.Empty();
    ShownMessages.Empty();
}

void AActor::Reflect(FClassBuilder& Class)
{
    (void)Class;
}
void UActorComponent::Reflect(FClassBuilder& Class)
{
    Class.Flags(CLASS_DefaultToInstanced);
}
AActor* UActorComponent::GetOwner() const
{
    return GetTypedOuter<AActor>();
}
void UAnimSequence::Reflect(FClassBuilder& Class)
{
    Class.Property(REFLECT_MEMBER(SequenceLength), CPF_VisibleAnywhere);
}

static FDeferredPackageRegistration GEngineTypes(TEXT("/Script/Engine"),
                                                 [](FPackageRegistrar& Types)
                                                 {
                                                     Types.Enum<EAttachLocation>();
                                                     Types.Class<UEngine>();
                                                     Types.Class<AActor>();
                                                     Types.Class<UActorComponent>();
                                                     Types.Class<UAnimSequence>();
                                                 });
