#pragma once
// A line of text on screen.
#include "Components/Widget.h"

class UTextBlock : public UWidget
{
    REFLECTED_CLASS(UTextBlock, UWidget)
public:
    UTextBlock() = default;

    void SetText(FText InText) { Text = InText; }
    FText GetText() const { return Text; }

    FText Text;
};
