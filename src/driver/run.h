// One run of the program, from the start screen to the exit status.
//
// The steps of driver/step.h run in their fixed order with one loop over the
// days (label 1000) and the finish (label 4000). An error before the first pass
// of the loop gives the fatal report; from the first pass on the error trap
// takes it (labels 5000 and 5010); Ctrl-C at the name prompt gives "*Break*".
#ifndef QELN_DRIVER_RUN_H_
#define QELN_DRIVER_RUN_H_

#include "driver/run_state.h"

namespace driver {

/// Runs the steps and the process end; returns the exit status.
int Run(RunState& state);

}  // namespace driver

#endif  // QELN_DRIVER_RUN_H_
