// The game's executable: the one application object and the entry point.
#include "run/Main.h"
#include "application/kaApplication.h"

namespace {

// Built before main() runs and destroyed after the run routine's shut-down.
lum::kaApplication application;

}  // namespace

int main() { return lum::runProcess(application); }
