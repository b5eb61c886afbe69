#include "FormatNumber.h"
