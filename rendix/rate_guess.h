// Approximate logarithms and exponentials for the rate search's first guess
// of where its answer lies. Accurate to about 1e-13 relative, which the
// guess needs and nothing else relies on: the search checks every guess.
// Plain double arithmetic, so the programs need no mathematical library.
#ifndef RENDIX_RATE_GUESS_H_
#define RENDIX_RATE_GUESS_H_

namespace rendix {

// ln(x) for a positive finite x (subnormals included).
double ApproximateLog(double x);

// e^t - 1, without the loss of digits near t = 0; infinity for large t.
double ApproximateExpm1(double t);

}  // namespace rendix

#endif  // RENDIX_RATE_GUESS_H_
