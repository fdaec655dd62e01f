#pragma once

namespace wc {

// Registers the interface components (RectTransform, Canvas, CanvasScaler, CanvasGroup,
// Image, Text, Button, Toggle, InputField, the layout groups, UIRaycaster, EventSystem,
// PointerEventRelay and the sample screen), the interface systems (at the frame's start,
// after input: canvases, layouts, pointer events and typing; in the render phase before
// the scene is drawn: canvases, layouts and drawing) and the "ui" section of dumps.
// Installs the render, input and tween modules it builds on. Idempotent.
void installUI();

}  // namespace wc
