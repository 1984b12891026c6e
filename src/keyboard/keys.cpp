#include "keyboard/keys.h"
