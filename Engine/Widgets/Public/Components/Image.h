#pragma once
// A picture on screen: a texture, or none (nothing shown).
#include "Components/Widget.h"

class UTexture2D;

class UImage : public UWidget
{
    REFLECTED_CLASS(UImage, UWidget)
public:
    UImage() = default;

    void SetBrushFromTexture(UTexture2D* InTexture) { Texture = InTexture; }
    UTexture2D* GetTexture() const { return Texture; }

    UTexture2D* Texture = nullptr;
};
