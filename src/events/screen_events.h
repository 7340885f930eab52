#pragma once
// Records of the tutorial, the screen column and the windows.

#include <cstdint>

#include "core/type_key.h"
#include "ui/scroll_area_types.h"

namespace Tavrix::Events {

struct TutorStepVisualEvent {
  int32_t Step = 0;  // the tutorial step to show
};

struct TutorStepHideEvent {
  int32_t Step = 0;  // the step to hide
};

struct TuturButtonClickEvent {
  int32_t Step = 0;  // the step whose button was pressed
};

struct ChangeScreenEvent {
  UI::ScrollAreaScreen Screen = UI::ScrollAreaScreen::Game;
};

struct SwapScreenEvent {
  UI::ScrollAreaDirectionSwap Direction = UI::ScrollAreaDirectionSwap::None;
};

struct TryOpenWindowEvent {
  TypeKey Window;  // the window class asked to open
};

// The documents the game shows in its own scrolling window.
enum class DocumentKind { Privacy, Terms };

// Asks the document window to show a document (the settings window and the
// privacy-consent window send it).
struct OpenDocumentEvent {
  DocumentKind Document = DocumentKind::Privacy;
};

struct TryCloseWindowEvent {
  TypeKey Window;  // the window class asked to close
};

}  // namespace Tavrix::Events
