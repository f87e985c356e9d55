#pragma once
// Deferred registration of a module's reflected types. Each module queues one registration, its one explicit
// list, from one static initialiser; a second list for the same package stops the program. InitUObject runs them in
// queue order, so engine packages come before the game's.
#include "UObject/Package.h"
#include "UObject/Reflection.h"

class FPackageRegistrar
{
public:
    explicit FPackageRegistrar(UPackage* InPackage) : Package(InPackage) {}
    UPackage* GetPackage() const { return Package; }

    template <typename T> FPackageRegistrar& Class()
    {
        AddClass(T::StaticClass());
        return *this;
    }
    template <typename T> FPackageRegistrar& Struct()
    {
        AddStruct(T::StaticStruct());
        return *this;
    }
    template <typename E> FPackageRegistrar& Enum()
    {
        AddEnum(StaticEnum<E>());
        return *this;
    }
    // A dynamic delegate's signature, as "<Name without F>__DelegateSignature".
    template <typename D> FPackageRegistrar& Signature()
    {
        AddSignature(MakeSignature(D::StaticSignatureName(), D::StaticParamNames(), static_cast<D*>(nullptr)));
        return *this;
    }

private:
    void AddClass(UClass* Class);
    void AddStruct(UScriptStruct* Struct);
    void AddEnum(UEnum* Enum);
    void AddSignature(std::unique_ptr<UFunction> Signature);

    template <typename... P>
    static std::unique_ptr<UFunction> MakeSignature(const TCHAR* Name, const TArray<const TCHAR*>& ParamNames,
                                                    TBaseDynamicMulticastDelegate<P...>*)
    {
        return MakeSignatureOf<void, P...>(Name, ParamNames, FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate);
    }
    template <typename R, typename... P>
    static std::unique_ptr<UFunction> MakeSignature(const TCHAR* Name, const TArray<const TCHAR*>& ParamNames,
                                                    TBaseDynamicDelegate<R, P...>*)
    {
        return MakeSignatureOf<R, P...>(Name, ParamNames, FUNC_Public | FUNC_Delegate);
    }
    template <typename R, typename... P>
    static std::unique_ptr<UFunction> MakeSignatureOf(const TCHAR* Name, const TArray<const TCHAR*>& ParamNames,
                                                      EFunctionFlags Flags)
    {
        using Parms = SkarnReflection::TParms<R, P...>;
        auto Function = std::make_unique<UFunction>(SignatureFunctionName(Name), Flags, typeid(Parms), nullptr);
        SkarnReflection::AddParameters<R, P...>(Function.get(), ParamNames, std::index_sequence_for<P...>{});
        return Function;
    }
    static FName SignatureFunctionName(const TCHAR* DelegateName);

    UPackage* Package;
};

struct FDeferredPackageRegistration
{
    using FRegisterFunction = void (*)(FPackageRegistrar&);
    FDeferredPackageRegistration(const TCHAR* PackagePath, FRegisterFunction Register);
};
