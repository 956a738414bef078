// The steps of one run, in the order the run takes them. The step in
// progress is kept in the run state; its number decides the address that a
// fatal report gives, so a step's number never changes once a user has seen
// it (a new step goes at the end).
#ifndef QELN_DRIVER_STEP_H_
#define QELN_DRIVER_STEP_H_

namespace driver {

enum class Step : int {
  kNotStarted = 0,
  kFixConstants = 1,     // the model's constants, fixed from here on
  kStartScreen = 2,      // colours, cleared screen, header on row 25
  kListing = 3,          // the station files of the current folder
  kListingEnd = 4,       // the line end after the listing
  kEnterName = 5,        // the base name typed at the prompt
  kOpenFiles = 6,        // the station file, then the day file
  kReadSiteBlock = 7,    // the first line's site values
  kMakeSiteLine = 8,     // the day file's first line
  kSiteQuantities = 9,   // the site quantities and the day model
  kSkipHeading = 10,     // the station file's heading line, skipped
  kWriteHeadLines = 11,  // the day file's two leading lines
  kLoopTop = 12,         // label 1000: the end of the data, tested per day
  kArmTrap = 13,         // the error trap armed for the day
  kReadDay = 14,         // the day's seven fields
  kComputeDay = 15,      // the day's radiation and evapotranspiration
  kShowDay = 16,         // the day line on the console
  kWriteDay = 17,        // the day line into the day file
  kLoopBack = 18,        // back to label 1000 (no statement of its own)
  kFinish = 19,          // label 4000: the final key, both files closed
  kHandler = 20,         // label 5000: the trap's handler resumed
  kHandlerEnd = 21,      // label 5010: the caught error shown, one key
};

/// The number of the last step.
inline constexpr int kLastStep = static_cast<int>(Step::kHandlerEnd);

}  // namespace driver

#endif  // QELN_DRIVER_STEP_H_
