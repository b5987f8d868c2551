// Headers that the hand-written members of KxKnotType need.
#include "KxBase.h"
