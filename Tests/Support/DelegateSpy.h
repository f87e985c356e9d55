#pragma once
// Records the broadcasts of dynamic delegates, with their arguments, in the order they happen.
#include "CoreUObject.h"

#include <string>
#include <vector>

class FDelegateSpy;

// The object a watched delegate calls; one per watch, carrying its label.
class UDelegateSpyListener : public UObject
{
    REFLECTED_CLASS(UDelegateSpyListener, UObject)
public:
    FString Label;
    FDelegateSpy* Spy = nullptr;
};

class FDelegateSpy
{
public:
    struct FCall
    {
        FString Label;
        // Each argument as the reflection system prints it; object arguments also by pointer.
        TArray<FString> Args;
        TArray<UObject*> Objects;
        // "Label(Arg1, Arg2)"
        std::string ToString() const;
    };

    FDelegateSpy() = default;
    FDelegateSpy(const FDelegateSpy&) = delete;
    FDelegateSpy& operator=(const FDelegateSpy&) = delete;
    ~FDelegateSpy();

    // Binds a recorder to Delegate; its broadcasts are recorded under Label.
    template <typename D> void Watch(D& Delegate, const FString& Label)
    {
        Delegate.AddUFunction(MakeListener(Label), RecorderFor<D>());
    }

    const TArray<FCall>& Calls() const { return Log; }
    std::vector<std::string> Lines() const;
    int32 Count(const FString& Label) const;
    void Clear() { Log.Empty(); }
    void Record(FCall Call) { Log.Add(std::move(Call)); }

private:
    template <typename T> static void AddArg(FCall& Call, const T& Value)
    {
        Call.Args.Add(SkarnReflection::ExportValue(Value));
        if constexpr (SkarnReflection::CObjectPointer<T>)
            Call.Objects.Add(const_cast<UObject*>(static_cast<const UObject*>(Value)));
        else
            Call.Objects.Add(nullptr);
    }
    // A reflected function of the listener class with the delegate's parameter block, made once per signature.
    template <typename D> static FName RecorderFor()
    {
        static const FName Name = []
        {
            using FParms = typename D::FParms;
            const FName FunctionName(FString(TEXT("Record_")) + D::StaticSignatureName());
            UClass* Class = UDelegateSpyListener::StaticClass();
            if (!Class->FindFunctionByName(FunctionName, false))
                Class->AddFunction(std::make_unique<UFunction>(FunctionName, FUNC_Native | FUNC_Public, typeid(FParms),
                                                               [](UObject* Object, void* Block)
                                                               {
                                                                   auto* Listener =
                                                                       static_cast<UDelegateSpyListener*>(Object);
                                                                   FCall Call;
                                                                   Call.Label = Listener->Label;
                                                                   std::apply([&Call](const auto&... Elements)
                                                                              { (AddArg(Call, Elements), ...); },
                                                                              *static_cast<FParms*>(Block));
                                                                   if (Listener->Spy)
                                                                       Listener->Spy->Record(std::move(Call));
                                                               }));
            return FunctionName;
        }();
        return Name;
    }
    UDelegateSpyListener* MakeListener(const FString& Label);

    TArray<FCall> Log;
    TArray<UDelegateSpyListener*> Listeners;
};
