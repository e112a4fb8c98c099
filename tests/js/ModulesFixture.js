'use strict';
// A test bundle: its root component drives both native modules the way the
// application does and checks, from the JavaScript side, what they answer.
// The component answers {passed, checks: [{name, passed, detail}]}; each check
// is also printed (to stderr) as it is made.
//
// The test that runs it scripts the stand-in platform to match the constants
// below: the VPN service refuses every connect attempt before the fourth and
// holds each attempt until "getDeviceID" is called, so that the status can be
// watched while the attempts run; the first status taken while connected
// finds no internet connection profile; the connected interval, the device
// identifier and the device name are fixed.

const COMPONENT = 'quorvel'; // the ComponentName of the page markup
const SUCCEEDING_ATTEMPT = 4;
const SERVER = 'vpn.example.net';
const USER = 'J\u00fcrgen';
const PASSWORD = 'p\u00e4ss-\u4e16\u754c';
const INTERVAL_START = 1798360215250; // 2026-12-27T08:30:15.250Z
const DEVICE_ID = 'a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf';
const DEVICE_NAME = 'B\u00fcro-Ger\u00e4t \ud83d\udef0';
const CLIPBOARD_TEXT = 'Gr\u00fc\u00dfe \u4e16\u754c \ud83d\ude00 lone \ud800 end \udc00';
const PING = 1000; // the figure every host is answered with
const NO_INTERNET = { code: '-2147023665', message: 'There is no internet connection profile.' };
const MAX_POLLS = 1000; // a watch that never ends fails instead of hanging

function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

function describe(value) {
  return JSON.stringify(value) ?? String(value);
}

function isStatus(value) {
  return (
    value !== null &&
    typeof value === 'object' &&
    same(Object.keys(value), ['state', 'timestamp']) &&
    Number.isInteger(value.state) &&
    Number.isInteger(value.timestamp)
  );
}

async function run() {
  const vpn = NativeModules.RNIpSecVpn;
  const utils = NativeModules.NativeUtils;
  const checks = [];
  const check = (name, passed, detail) => {
    checks.push({ name, passed: Boolean(passed), detail: describe(detail) });
    console.log(`${passed ? 'pass' : 'FAIL'}: ${name} (${describe(detail)})`);
  };
  const expectEqual = (name, actual, expected) => check(name, same(actual, expected), actual);
  const expectStatus = (name, actual, expected) => check(name, isStatus(actual) && same(actual, expected), actual);
  const failureOf = async (promise) => {
    try {
      return { resolved: await promise };
    } catch (error) {
      return { error };
    }
  };

  expectEqual('modules offer their methods in order', [Object.keys(vpn), Object.keys(utils)], [
    ['connect', 'disconnect', 'remove', 'getStatus'],
    ['getPing', 'getDeviceID', 'getDeviceName', 'setClipboardString'],
  ]);

  expectStatus('status before connecting is {state: 0, timestamp: -1}', await vpn.getStatus(), {
    state: 0,
    timestamp: -1,
  });

  // Connect, and watch the status while the attempts run.
  let connectOutcome;
  const connecting = vpn.connect(SERVER, USER, PASSWORD).then(
    (value) => (connectOutcome = { value }),
    (error) => (connectOutcome = { error }),
  );
  const attempts = [];
  let watchEnd;
  for (let poll = 0; poll < MAX_POLLS; ++poll) {
    const status = await failureOf(vpn.getStatus());
    if (status.error || status.resolved.state !== 1) {
      watchEnd = status;
      break;
    }
    if (!isStatus(status.resolved)) {
      check('status while connecting has exactly the keys state, timestamp', false, status.resolved);
      break;
    }
    attempts.push(status.resolved.timestamp);
    const id = await utils.getDeviceID(); // the platform answers the attempt under way
    if (id !== DEVICE_ID) check('device ID while connecting', false, id);
  }
  expectEqual('status while connecting is {state: 1, timestamp: attempt}, attempt by attempt', attempts,
    Array.from({ length: SUCCEEDING_ATTEMPT }, (_, i) => i + 1));

  await connecting;
  expectEqual('connect resolves true once an attempt succeeds', connectOutcome, { value: true });

  // The first status taken while connected: no internet connection profile.
  const error = watchEnd && watchEnd.error;
  check('status without an internet connection rejects with an Error', error instanceof Error,
    error ? [error.name, error.message] : watchEnd);
  if (error instanceof Error) {
    expectEqual('rejection carries code, message, userInfo, nativeStackWindows in order', Object.keys(error),
      ['code', 'message', 'userInfo', 'nativeStackWindows']);
    expectEqual('rejection code and message', [error.code, error.message], [NO_INTERNET.code, NO_INTERNET.message]);
    check('rejection userInfo is null', error.userInfo === null, error.userInfo);
    expectEqual('rejection nativeStackWindows is text', typeof error.nativeStackWindows, 'string');
  }

  expectStatus('status when connected is {state: 2, timestamp: interval start in ms}', await vpn.getStatus(), {
    state: 2,
    timestamp: INTERVAL_START,
  });

  expectEqual('disconnect resolves true', await vpn.disconnect(), true);
  expectStatus('status after disconnect is {state: 0, timestamp: -1}', await vpn.getStatus(), {
    state: 0,
    timestamp: -1,
  });
  expectEqual('remove resolves true', await vpn.remove(), true);

  expectEqual('getDeviceID answers the identifier as GUID text', await utils.getDeviceID(), DEVICE_ID);
  expectEqual('getDeviceName answers the name, every code unit kept', await utils.getDeviceName(), DEVICE_NAME);
  expectEqual('getPing answers the figure', await utils.getPing('example.org'), PING);
  expectEqual('setClipboardString with non-ASCII text and lone surrogates resolves true',
    await utils.setClipboardString(CLIPBOARD_TEXT), true);

  const passed = checks.length > 0 && checks.every((c) => c.passed);
  console.log(passed ? 'all checks passed' : 'some checks FAILED');
  return { passed, checks };
}

AppRegistry.registerComponent(COMPONENT, () => run);
