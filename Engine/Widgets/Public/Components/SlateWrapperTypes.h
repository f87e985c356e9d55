#pragma once
// What the widget layer's widgets share: how a widget shows.
#include "CoreUObject.h"

// Visible and HitTestInvisible widgets are drawn (the second lets input pass through it); Hidden ones are not drawn
// but keep their room; Collapsed ones are not drawn and take no room. Headless, nothing is drawn: the visibility
// is state, and hidden and collapsed widgets in the viewport are not ticked.
REFLECTED_ENUM(ESlateVisibility, Visible, Collapsed, Hidden, HitTestInvisible)
