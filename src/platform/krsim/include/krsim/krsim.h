// The simulator library in one include.
#pragma once
#include "krsim/Fau.h"
#include "krsim/Gillespie.h"
#include "krsim/Options.h"
#include "krsim/ParameterFree.h"
#include "krsim/Parser.h"
#include "krsim/Simulator.h"
#include "krsim/StochasticSimulator.h"
#include "krsim/TauLeaping.h"
#include "krsim/Types.h"
