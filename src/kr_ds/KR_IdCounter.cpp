/*
 * Defines the one counter behind all KR_IdCounter ids, starting at 0.
 */
#include "kr_ds/KR_IdCounter.h"

int64_t g_nIdCounter = 0;
