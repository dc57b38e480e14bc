// Level files carried in a page address: index.html#level=DATA, DATA being the file's bytes
// compressed with raw deflate and written in base64url (the "=" padding may be left off).
// The editor writes the same links, so the two must agree byte for byte on what DATA holds.
'use strict';

const LevelLink = (function () {
  const kKey = 'level';
  const kAlphabet = /^[A-Za-z0-9_-]*={0,2}$/;

  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!kAlphabet.test(text)) throw new Error('it holds characters that are not base64url');
    const bare = text.replace(/=+$/, '');
    if (bare.length % 4 === 1) throw new Error('its data is cut short');
    const padded = bare.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((bare.length + 3) % 4);
    const binary = atob(padded);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // Runs `bytes` through a compression stream, stopping with an error past `limit` bytes out
  // (a small link may stand for an enormous file).
  async function pipe(bytes, stream, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        throw new Error(`it stands for more than ${limit} bytes`);
      }
      parts.push(value);
    }
    const out = new Uint8Array(size);
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }

  // The DATA of an address's fragment ("#level=DATA"), or null when it carries no level.
  function dataOf(hash) {
    const fragment = (hash || '').replace(/^#/, '');
    if (!fragment) return null;
    const params = new URLSearchParams(fragment);
    return params.has(kKey) ? params.get(kKey) : null;
  }

  // The link to `pageAddress` (no fragment) that plays the level file `bytes`.
  async function make(pageAddress, bytes) {
    const packed = await pipe(bytes, new CompressionStream('deflate-raw'), Infinity);
    return `${pageAddress}#${kKey}=${toBase64Url(packed)}`;
  }

  // The level file's bytes from DATA; throws an Error saying why when it does not decode.
  async function read(data, limit) {
    const packed = fromBase64Url(data);
    if (!packed.length) throw new Error('it holds no data');
    try {
      return await pipe(packed, new DecompressionStream('deflate-raw'), limit);
    } catch (e) {
      if (/stands for more/.test(e.message)) throw e;
      throw new Error('its data is not a compressed level');
    }
  }

  return { dataOf, make, read };
})();
