// Runs a wasm32-wasi program under node's WASI with this process's arguments, environment,
// standard streams and exit status, and the file system by absolute paths (the program starts in
// /). Usage: node wasi-run.mjs --closed=FDS PROGRAM [ARGS...], where FDS lists the standard
// streams (0, 1, 2) that were closed when node started (tools/wasi-run finds them).
import { readFileSync, writeSync } from 'node:fs';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [closed_option, program, ...args] = process.argv.slice(2);
if (!closed_option?.startsWith('--closed=') || program === undefined) {
  writeSync(2, 'usage: wasi-run.mjs --closed=FDS PROGRAM [ARGS...]\n');
  process.exit(2);
}
const closed = new Set([...closed_option.slice('--closed='.length)].map(Number));

// The WASI error numbers of the failures that a write to a standard stream can meet.
const wasi_errno = {
  EAGAIN: 6, EBADF: 8, EDQUOT: 19, EFBIG: 22, EINTR: 27, EINVAL: 28, EIO: 29, ENOSPC: 51, EPIPE: 64,
};

const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: process.env,
  preopens: { '/': '/' },
  returnOnExit: true,
});
// The import object by hand, as getImportObject() makes it: node 18, Debian 12's, has none.
const imports = { wasi_snapshot_preview1: wasi.wasiImport };
const calls = imports.wasi_snapshot_preview1;
let memory;

// A closed standard stream is a bad descriptor to every call on it, as to a native program.
for (const [name, call] of Object.entries(calls)) {
  if (name.startsWith('fd_')) {
    calls[name] = (fd, ...rest) => (closed.has(fd) ? wasi_errno.EBADF : call(fd, ...rest));
  }
}

// A write to an open standard stream is one write() of all its buffers, as a native program's
// writev() is one system call; node's own makes a writev() and then an empty write().
const fd_write = calls.fd_write;
calls.fd_write = (fd, iovs, count, written) => {
  if (fd > 2 || closed.has(fd)) {
    return fd_write(fd, iovs, count, written);
  }
  const view = new DataView(memory.buffer);
  const parts = [];
  for (let i = 0; i < count; ++i) {
    const base = view.getUint32(iovs + 8 * i, true);
    const length = view.getUint32(iovs + 8 * i + 4, true);
    parts.push(new Uint8Array(memory.buffer, base, length));
  }
  try {
    view.setUint32(written, writeSync(fd, Buffer.concat(parts)), true);
    return 0;
  } catch (error) {
    return wasi_errno[error.code] ?? wasi_errno.EIO;
  }
};

const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(program)), imports);
memory = instance.exports.memory;
try {
  process.exitCode = wasi.start(instance);
} catch (error) {
  if (!(error instanceof WebAssembly.RuntimeError)) {
    throw error;
  }
  // A trap is how abort() and a failed assert end: the status of a native program's SIGABRT.
  writeSync(2, `${program}: ${error.message}\n`);
  process.exitCode = 134;
}
