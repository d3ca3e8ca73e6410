#pragma once

namespace platform {

// The software GL driver allocates a frame's worth of working memory at the top of the
// heap and frees it once the frame is drawn. By default the C library hands that memory
// back to the system at once, so the next frame faults it all in again, page by page,
// zeroed by the kernel: on a machine without a GPU that was half of a frame's cost.
// Called once before the window opens; keeps freed memory up to `bytes` at the heap's
// top for reuse. It does not raise the peak: the memory kept is what a frame takes anyway.
void KeepFreedHeapForReuse(long bytes);

}  // namespace platform
