'use strict';
// Runs a React Native bundle for the native host, the way remote debugging ran
// bundles: the host talks to this process through one JSON message per line,
// on stdin (host to bundle) and stdout (bundle to host).
//
//   host -> bridge  {type:"start", modules:{Name:["method", ...], ...}}
//                   {type:"render", component, props}
//                   {type:"settle", id, resolved, arguments:[value]}
//   bridge -> host  {type:"loaded"} | {type:"loadError", message, component?}
//                   {type:"call", id, module, method, arguments:[...] | unreadable:"why"}
//                   {type:"rendered", component} | {type:"finished", component, value}
//                   {type:"error", message, component?}
//
// Usage: node Bridge.js <bundle path>. The process ends when stdin closes.

const fs = require('fs');
const vm = require('vm');
const { Console } = require('console');

const bundlePath = process.argv[2];

// The channel is ours alone: whatever the bundle prints goes to stderr.
const channel = process.stdout;
const writeChannel = channel.write.bind(channel);
process.stdout.write = process.stderr.write.bind(process.stderr);
globalThis.console = new Console({ stdout: process.stderr, stderr: process.stderr });

// ASCII only, each UTF-16 code unit outside it as \uXXXX: JSON.stringify
// already escapes lone surrogates, and the host reads each escape as one unit.
function encode(message) {
  return JSON.stringify(message).replace(
    /[\u007f-\uffff]/g,
    (unit) => '\\u' + unit.charCodeAt(0).toString(16).padStart(4, '0'),
  );
}

function send(message) {
  writeChannel(encode(message) + '\n');
}

function describe(error) {
  if (!(error instanceof Error)) return String(error);
  let text = `${error.name}: ${error.message}`;
  // V8 puts the place of a syntax error on the first line of its stack.
  if (error instanceof SyntaxError && typeof error.stack === 'string') {
    const place = error.stack.split('\n', 1)[0];
    if (place && !place.startsWith(error.name)) text += ` (${place})`;
  }
  return text;
}

const pendingCalls = new Map();
let lastCallId = 0;

function nativeMethod(moduleName, methodName) {
  return (...args) =>
    new Promise((resolve, reject) => {
      const id = ++lastCallId;
      pendingCalls.set(id, { resolve, reject });
      // "type" and "id" lead the line, so that a host that cannot read the
      // rest of it still knows which call to reject.
      const call = { type: 'call', id, module: moduleName, method: methodName };
      let line;
      try {
        line = encode({ ...call, arguments: args });
      } catch (error) {
        // An argument that JSON cannot carry (a BigInt, a cycle): the host
        // rejects the call with the reason, as it rejects a call it cannot read.
        line = encode({ ...call, unreadable: describe(error) });
      }
      writeChannel(line + '\n');
    });
}

// A rejection is an Error whose own properties are the record's, in the
// record's order.
function rejection(record) {
  if (record === null || typeof record !== 'object') return new Error(String(record));
  return Object.assign(new Error(), record);
}

function settle({ id, resolved, arguments: args }) {
  const call = pendingCalls.get(id);
  if (!call) return;
  pendingCalls.delete(id);
  const value = Array.isArray(args) && args.length > 0 ? args[0] : null;
  if (resolved) call.resolve(value);
  else call.reject(rejection(value));
}

const components = new Map();
let loaded = false;

globalThis.AppRegistry = {
  registerComponent(name, factory) {
    components.set(String(name), factory);
    return name;
  },
};

function start({ modules }) {
  const nativeModules = {};
  for (const [moduleName, methods] of Object.entries(modules || {})) {
    const module = {};
    for (const methodName of methods) module[methodName] = nativeMethod(moduleName, methodName);
    nativeModules[moduleName] = module;
  }
  globalThis.NativeModules = nativeModules;

  let source;
  try {
    source = fs.readFileSync(bundlePath, 'utf8');
  } catch (error) {
    const reason = error.code === 'ENOENT' ? 'does not exist' : `cannot be read: ${error.message}`;
    send({ type: 'loadError', message: `The bundle ${bundlePath} ${reason}` });
    return;
  }
  try {
    vm.runInThisContext(source, { filename: bundlePath });
  } catch (error) {
    send({ type: 'loadError', message: `The bundle ${bundlePath} failed to load: ${describe(error)}` });
    return;
  }
  loaded = true;
  send({ type: 'loaded' });
}

function render({ component: name, props }) {
  if (!loaded) return; // its load error has been reported
  const factory = components.get(name);
  if (factory === undefined) {
    send({ type: 'loadError', component: name, message: `The bundle has not registered the component "${name}"` });
    return;
  }
  let output;
  try {
    const component = factory();
    if (typeof component !== 'function') throw new TypeError(`The component "${name}" is not a function`);
    output = component(props ?? {});
  } catch (error) {
    send({ type: 'error', component: name, message: describe(error) });
    return;
  }
  send({ type: 'rendered', component: name });
  Promise.resolve(output).then(
    (value) => send({ type: 'finished', component: name, value: value === undefined ? null : value }),
    (error) => send({ type: 'error', component: name, message: describe(error) }),
  );
}

function receive(message) {
  switch (message.type) {
    case 'start':
      return start(message);
    case 'render':
      return render(message);
    case 'settle':
      return settle(message);
    default:
      throw new Error(`Unknown message type ${message.type}`);
  }
}

// A failure of the bundle after it has loaded is reported, and the bundle
// keeps running, as it would on the device.
process.on('uncaughtException', (error) => send({ type: 'error', message: describe(error) }));
process.on('unhandledRejection', (error) =>
  send({ type: 'error', message: `Unhandled promise rejection: ${describe(error)}` }),
);
channel.on('error', () => process.exit(0)); // the host has gone

let received = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => {
  received += chunk;
  let end;
  while ((end = received.indexOf('\n')) >= 0) {
    const line = received.slice(0, end);
    received = received.slice(end + 1);
    if (line.trim() !== '') receive(JSON.parse(line));
  }
});
// Timers of the bundle would keep the process alive: end explicitly, once
// everything written has reached the host.
process.stdin.on('end', () => channel.end(() => process.exit(0)));
