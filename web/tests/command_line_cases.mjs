// The command line's own test cases (cli/tests/cases), read as its test
// runner reads them: the arguments, the list it is given (a fixture named
// in the arguments or its standard input), what it writes, and the locale
// it runs in: a case with no env runs in the tool's own Chinese, one with
// an env in the locale's variables it names (its English, in every such
// case).
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const tests = fileURLToPath(new URL('../../cli/tests/', import.meta.url));
const fixtures = fileURLToPath(new URL('../../lists/tests/fixtures/', import.meta.url));

const readOr = (file, otherwise) => (existsSync(file) ? readFileSync(file) : otherwise);

export function commandLineCases() {
  const folder = path.join(tests, 'cases');
  return readdirSync(folder).sort().map((name) => {
    const dir = path.join(folder, name);
    const args = readFileSync(path.join(dir, 'args'), 'utf8').replace(/\n$/, '').split('\n');
    const stdin = readOr(path.join(dir, 'stdin'), null);
    let list = null;
    // The name of the file it codes, as the command line is given it.
    const file = args[0] === 'csv' && args[1] && args[1] !== '-' ? args[1] : null;
    if (args[0] === 'csv' && args.length <= 2) {
      const fixture = file !== null ? path.join(fixtures, file) : null;
      if (fixture === null) list = stdin ?? Buffer.alloc(0);
      else if (existsSync(fixture) && statSync(fixture).isFile()) list = readFileSync(fixture);
    }
    return {
      name,
      args,
      list,
      file,
      stdout: readOr(path.join(dir, 'stdout'), Buffer.alloc(0)),
      stderr: readOr(path.join(dir, 'stderr'), Buffer.alloc(0)),
      status: Number(readOr(path.join(dir, 'status'), '0').toString().trim()),
      inChinese: !existsSync(path.join(dir, 'env')),
    };
  });
}
