# Thin entry points; the work is in scripts/.
.PHONY: setup build run test bench fuzz windows clean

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

windows: setup
	@scripts/build-windows

clean:
	rm -rf build ui/dist
