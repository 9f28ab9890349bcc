# benchmarks targets
