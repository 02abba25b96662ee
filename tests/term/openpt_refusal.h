// The seam of the pipe tests: their binaries are linked with posix_openpt
// wrapped, and the wrapper fails with the errno chosen here, or opens a real
// pseudo-terminal while it is 0.
#pragma once

extern int openpt_refusal;
