#include "NumberToText.h"
