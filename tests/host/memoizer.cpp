// The Open CASCADE helpers bring the cache of one conversion into kernel
// shapes with them: a host that includes nothing else can make one.
#include "HelperFunctionsOC.h"

bool memoizerIsMade() {
  [[maybe_unused]] zol::kx::ocMemoizer memoizer;
  return true;
}
