#pragma once

// Whether the system shows a graphics device that a hardware video decoder could
// open: a DRM node under /dev/dri (every Linux graphics driver, VA-API and VDPAU
// among them) or NVIDIA's control device (CUDA). Without one, a decoder's probe can
// only fail, and the libraries it loads say so on the terminal.
namespace GraphicsDevices {
bool present();
}
