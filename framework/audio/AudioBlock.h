#pragma once
// What the audio nodes hand to the audio layer: the bytes of an open file
// that are already in memory (an archive entry, a module resource). A loose
// disk file has none, so a sound named by a disk path stays silent.
#include "vfs/tzvfs.h"

namespace lum {

inline bool isAudioBlock(const VfsStream* file) {
    return file && (file->kind == kVfsArchive || file->kind == kVfsModule) && file->size > 0 &&
           file->bytes.size() >= static_cast<size_t>(file->size);
}

}  // namespace lum
