#!/usr/bin/env node
// Runs a WebAssembly program built for wasm32-wasi (a command module) under
// Node's WASI, the way a native program runs: its arguments, the environment,
// the file system from the current directory down, and its exit status.
//
//   node web/wasi/run.mjs PROGRAM.wasm [ARGUMENT...]
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
if (!program) {
  process.stderr.write('usage: run.mjs PROGRAM.wasm [ARGUMENT...]\n');
  process.exit(2);
}

// Node says WASI is experimental on every run; that is not the program's output.
process.removeAllListeners('warning');

let status;
try {
  const wasi = new WASI({
    version: 'preview1',
    args: [program, ...args],
    env: process.env,
    preopens: { '.': process.cwd(), '/': '/' },
    returnOnExit: true,
  });
  const module = await WebAssembly.compile(await readFile(program));
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  status = wasi.start(instance);
} catch (error) {
  // A trap (unreachable, out of bounds) or a program that cannot be loaded.
  process.stderr.write(`wasi-run: ${program}: ${error instanceof Error ? error.message : error}\n`);
  status = 134;
}
process.exitCode = status;
