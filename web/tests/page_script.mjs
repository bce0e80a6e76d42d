// The page's own scripts, evaluated outside a browser for the tests that need
// no page around them.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

export function pageFunction(file, name) {
  return vm.runInNewContext(`${readFileSync(file, 'utf8')}\n${name}`, { WebAssembly, TextDecoder, TextEncoder });
}
