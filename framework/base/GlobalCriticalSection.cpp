#include "base/GlobalCriticalSection.h"

#include <atomic>

namespace lum {

namespace {
// Atomic: the sync thread starts before start-up creates the section.
std::atomic<platform::CriticalSection*> section{nullptr};
}  // namespace

void createGlobalCriticalSection() {
    if (!section.load()) section.store(new platform::CriticalSection);
}

void deleteGlobalCriticalSection() { delete section.exchange(nullptr); }

platform::CriticalSection* globalCriticalSection() { return section.load(); }

GlobalLock::GlobalLock() : section_(section.load()) {
    if (section_) section_->lock();
}

GlobalLock::~GlobalLock() {
    if (section_) section_->unlock();
}

}  // namespace lum
