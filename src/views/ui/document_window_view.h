#pragma once
// The privacy notice and terms window in the privacy layer, over the consent
// window: a tall panel with the title, the scrolling text, the close X and
// the "open in the browser" link.
//
// Fixed node names: "document_window" (DocumentWindow) with "document_close",
// "document_viewport"/"content"/"document_text" and "document_browser".

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

void BuildDocumentWindow(engine::Scene& scene);

}  // namespace Tavrix::Scene
