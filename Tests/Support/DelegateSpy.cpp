/*
 * Keeps a listener object for each watched delegate; each passes its calls to the spy's log, which
 * is then read as text or counted by label.
 */
#include "DelegateSpy.h"

void UDelegateSpyListener::Reflect(FClassBuilder& Class)
{
    (void)Class;
}

FDelegateSpy::~FDelegateSpy()
{
    for (UDelegateSpyListener* Listener : Listeners)
    {
        // Clearing Spy makes a later broadcast record nothing instead of reaching a destroyed spy.
        // Unrooting lets the collector free the listener.
        Listener->Spy = nullptr;
        Listener->RemoveFromRoot();
        Listener->MarkPendingKill();
    }
}

UDelegateSpyListener* FDelegateSpy::MakeListener(const FString& Label)
{
    UDelegateSpyListener* Listener = NewObject<UDelegateSpyListener>();
    Listener->Label = Label;
    Listener->Spy = this;
    Listener->AddToRoot();
    Listeners.Add(Listener);
    return Listener;
}

std::string FDelegateSpy::FCall::ToString() const
{
    return (Label + TEXT("(") + FString::Join(Args, TEXT(", ")) + TEXT(")")).ToUtf8();
}

std::vector<std::string> FDelegateSpy::Lines() const
{
    std::vector<std::string> Out;
    for (const FCall& Call : Log)
        Out.push_back(Call.ToString());
    return Out;
}

int32 FDelegateSpy::Count(const FString& Label) const
{
    int32 N = 0;
    for (const FCall& Call : Log)
        if (Call.Label == Label)
            ++N;
    return N;
}
