#pragma once

namespace wc {

// Registers the rendering components (Camera, MeshFilter, MeshRenderer,
// SkinnedMeshRenderer, Light, SceneRenderSettings, WorldText), the asset loaders of
// textures, meshes, materials and fonts, and the render system (Render phase, order
// 1000), which draws into RenderSurface::current() when there is one. Idempotent.
void installRender();

// Headless drawing into an offscreen EGL framebuffer of the screen's size; frames are
// drawn only when a screenshot asks for them. False (and a log line) without EGL.
bool startOffscreenRendering(int width, int height);
void stopOffscreenRendering();

// Whether the render system draws `frame` into the current surface: a window or a surface
// of the caller's every frame, the headless screenshot surface only the frames a
// screenshot wants. What is drawn over the scene (the interface) follows the same rule.
bool surfaceDrawsFrame(int frame);

}  // namespace wc
