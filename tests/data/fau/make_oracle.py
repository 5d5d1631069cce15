#!/usr/bin/python3
"""Writes oracle.txt: the expected markings of two small stochastic nets over time, from the
matrix exponential of the generator of each net's Markov chain (scipy.linalg.expm).

Nets (the uniformisation tests build the same ones):
  chain       A(1) -t1 rate 1-> B -t2 MassAction(2)-> C      places A B C
  birthdeath  X(2), birth at rate 3 (X+1), death MassAction(1) (X-1)   place X
              (truncated at 80 tokens; the probability beyond is far below 1e-12)

Output lines: "<net> <time> <expected marking per place>" with 17 significant digits.
Run with the system Python (Debian's python3-scipy): /usr/bin/python3 make_oracle.py > oracle.txt
"""
import numpy as np
from scipy.linalg import expm


def transient(states, rates, start, times):
    index = {s: i for i, s in enumerate(states)}
    n = len(states)
    q = np.zeros((n, n))
    for s in states:
        for target, rate in rates(s):
            if target in index and rate > 0:
                q[index[s], index[target]] += rate
                q[index[s], index[s]] -= rate
    p0 = np.zeros(n)
    p0[index[start]] = 1.0
    marks = np.array(states, dtype=float)
    return [(t, (p0 @ expm(q * t)) @ marks) for t in times]


def chain_rates(s):
    a, b, c = s
    out = []
    if a >= 1:
        out.append(((a - 1, b + 1, c), 1.0))
    if b >= 1:
        out.append(((a, b - 1, c + 1), 2.0 * b))
    return out


def birthdeath_rates(s):
    (x,) = s
    out = [((x + 1,), 3.0)]
    if x >= 1:
        out.append(((x - 1,), 1.0 * x))
    return out


times = [0.5 * k for k in range(11)]
chain_states = [(1, 0, 0), (0, 1, 0), (0, 0, 1)]
for t, m in transient(chain_states, chain_rates, (1, 0, 0), times):
    print("chain %.17g %s" % (t, " ".join("%.17g" % v for v in m)))
bd_states = [(x,) for x in range(81)]
for t, m in transient(bd_states, birthdeath_rates, (2,), times):
    print("birthdeath %.17g %s" % (t, " ".join("%.17g" % v for v in m)))
