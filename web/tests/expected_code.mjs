// What a code must be, worked out apart from the library: the step count as
// an integer, each group of four bits read backwards, laid into the pattern.
export const RECEIVE = 0;
export const TRANSMIT = 1;

export function placeholder(kind) {
  return kind === RECEIVE ? 'FF*5**0*' : 'FF*6**0*';
}

// The code of an accepted frequency khz (a multiple of 25 in the band).
export function codeOf(khz, kind) {
  const steps = (kind === RECEIVE ? khz - 45000 : khz) / 25;
  const reversed = (nibble) => ((nibble & 1) << 3) | ((nibble & 2) << 1) | ((nibble & 4) >> 1) | ((nibble & 8) >> 3);
  const hex = [12, 8, 4, 0].map((shift) => reversed((steps >> shift) & 15).toString(16).toUpperCase());
  return `FF${hex[0]}${kind === RECEIVE ? '5' : '6'}${hex[2]}${hex[1]}0${hex[3]}`;
}

// Every channel of the band, in kHz.
export function* channels() {
  for (let khz = 400000; khz <= 520000; khz += 25) yield khz;
}
