import { describe, expect, it } from "vitest";
import { revisionLue } from "./revisionLue";

describe("reading the snapshot's revision as written", () => {
  it.each([
    ["past 2^53, as the server wrote it", '{"compte":{"id":"c1"},"ok":true,"revision":9007199254740993,"tables":{}}', "9007199254740993"],
    ["after nested members that hold their own", '{"compte":{"revision":4,"nom":"a\\"revision\\":5"},"tables":{"t":[{"revision":6}]},"revision" : 18446744073709551615}', "18446744073709551615"],
    ["a key spelled with an escape", '{"r\\u0065vision":12}', "12"],
    ["a string value", '{"note":"\\"revision\\":3","revision":7}', "7"],
    ["none at the top level", '{"compte":{"revision":4}}', ""],
    ["a revision that is not a number", '{"revision":"neuf"}', ""],
    ["no JSON at all", "<html>", ""],
  ])("%s", (_cas, json, attendu) => {
    expect(revisionLue(json)).toBe(attendu);
  });
});
