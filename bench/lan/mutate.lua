-- wrk script: upserts into the benchmark snapshot, each with its own operation identifier.
local counter = 0
local token = os.getenv("KELDRA_BENCH_TOKEN")

-- Each thread gets its own prefix (a global of the thread's script state).
function setup(thread)
  thread:set("prefix", tostring(math.random(1, 1000000000)))
end

request = function()
  counter = counter + 1
  local body = string.format(
    '{"type":"upsert","table":"adherents","op_uuid":"bench-%s-%d","record":{"id":"adherent-%d","nom":"Adherent modifie %d","telephone":"+242 06 000 00 00"}}',
    prefix, counter, counter % 8000, counter)
  return wrk.format("POST", "/api/wifi/mutate",
    { ["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json" }, body)
end
