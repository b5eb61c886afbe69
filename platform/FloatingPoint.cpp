#include "FloatingPoint.h"
