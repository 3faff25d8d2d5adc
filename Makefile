# Thin entry points; the work is in scripts/.
.PHONY: setup build run test bench fuzz clean

setup:
	@scripts/setup

build: setup
	@scripts/build

run: build
	@scripts/run

test: build
	@scripts/test

bench: build
	@scripts/bench

fuzz: build
	@scripts/fuzz

clean:
	rm -rf build ui/dist
