// The seam of the pipe tests: their binary is linked with posix_openpt
// wrapped, and the wrapper always fails with the errno chosen here.
#pragma once

extern int openpt_refusal;
