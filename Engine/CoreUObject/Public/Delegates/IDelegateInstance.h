#pragma once
// The handle of one binding of a native delegate, for removing it later.
#include "CoreMinimal.h"

class FDelegateHandle
{
public:
    enum EGenerateNewHandleType
    {
        GenerateNewHandle
    };

    // An unset handle: it names no binding.
    FDelegateHandle() = default;
    explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

    bool IsValid() const { return ID != 0; }
    void Reset() { ID = 0; }

    friend bool operator==(const FDelegateHandle& A, const FDelegateHandle& B) { return A.ID == B.ID; }
    friend bool operator!=(const FDelegateHandle& A, const FDelegateHandle& B) { return A.ID != B.ID; }
    friend uint32 GetTypeHash(const FDelegateHandle& H) { return static_cast<uint32>(H.ID ^ (H.ID >> 32)); }

private:
    // Never 0, never repeated in a run.
    static uint64 GenerateNewID();

    uint64 ID = 0;
};
