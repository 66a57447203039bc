#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus/ (run by hand when the readers change; needs python3,
openssl and a dev build). Answers come from the development server's demo brigade, cut down to
a few records each; the local databases are made with SQLite in the schema the app writes; the
certificate templates are the form fixtures plus hand-made documents (see fuzz/make_templates.py).
"""
import json, os, shutil, sqlite3, ssl, subprocess, sys, tempfile, time, urllib.parse, urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
SERVER = os.path.join(ROOT, "build", "dev", "devserver", "torvel-devserver")

# The readers of fuzz_records.cpp, by their index (the first byte), with the collection read.
RECORD_READERS = [
    (0, "operation-engines"), (1, "engines"), (2, "operation-addresses"), (3, "operation-externals"),
    (4, "organisations"), (5, "materials"), (6, "operation-materials"), (7, "operation-files"),
    (8, "operation-documents"), (9, "operation-messages"), (10, "operation-strips"), (11, "operation-reports"),
    (12, "subcases"), (13, "operation-personal"), (14, "operations"), (15, "operations/?$select=id&$select=torvel_status&"),
    (16, "personal"), (17, "departments"),
    (20, "personal-departments/?abteilung=Abteilung%20Mitte&"), (21, "personal-keys/?schluesselnummer=0004101007&"),
    (22, "operation-logs/?operation_id=einsatz-06&"), (23, "operation-log-entries/?operation_id=einsatz-06&"),
    (24, "taskforce-messages"), (25, "taskforce-reporters"),
]
# The names of the seeds of readers that ask with a query.
QUERY_NAMES = {15: "operations-ids", 20: "personal-departments", 21: "personal-keys", 22: "operation-logs",
               23: "operation-log-entries"}
ARRAY_READERS = {7, 11, 12, 22, 23}  # read as a plain array


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":")).encode()


def cut(page, count=2):
    if isinstance(page, dict) and isinstance(page.get("data"), list):
        page = dict(page, data=page["data"][:count])
        page["total"] = len(page["data"])
    elif isinstance(page, list):
        page = page[:count]
    return page


def shorten_bytes(value):
    # Byte contents ({"type": "Buffer", "data": [...]}) are cut to a few bytes.
    if isinstance(value, dict):
        if value.get("type") == "Buffer" and isinstance(value.get("data"), list):
            return dict(value, data=value["data"][:16])
        return {k: shorten_bytes(v) for k, v in value.items()}
    if isinstance(value, list):
        return [shorten_bytes(v) for v in value]
    return value


def answers(work):
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "2",
                    "-keyout", f"{work}/key.pem", "-out", f"{work}/cert.pem", "-subj", "/CN=localhost"],
                   check=True, capture_output=True)
    server = subprocess.Popen([SERVER, "--demo", "--cert", f"{work}/cert.pem", "--key", f"{work}/key.pem",
                               "--port-file", f"{work}/port"], stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"{work}/port") and open(f"{work}/port").read().strip():
                break
            time.sleep(0.1)
        base = f"https://127.0.0.1:{open(f'{work}/port').read().strip()}/"
        context = ssl._create_unverified_context()

        def call(path, body=None, token=None):
            request = urllib.request.Request(base + path, data=body and json.dumps(body).encode())
            request.add_header("Content-Type", "application/json")
            if token:
                request.add_header("Authorization", "Bearer " + token)
            with urllib.request.urlopen(request, context=context) as answer:
                return json.loads(answer.read())

        signin = call("authentication", {"strategy": "ldap", "username": "einsatzleiter", "password": "Florian-112"})
        token = signin["accessToken"]
        yield 18, "signin", signin
        for index, collection in RECORD_READERS:
            path = collection if "?" in collection else collection + "/?"
            page = call(path + "$limit=3", token=token)
            if index in ARRAY_READERS and isinstance(page, dict):
                page = page.get("data", [])
            yield index, QUERY_NAMES.get(index, collection.split("/")[0]), cut(page)
        flags = "&".join(f"${name}=1" for name in
                         ["engines", "externals", "materials", "messages", "strips", "personal", "addresses", "documents"])
        for number in ["01", "03", "06", "09"]:
            yield 19, f"report-einsatz-{number}", call(f"operations/einsatz-{number}?{flags}", token=token)
    finally:
        server.terminate()
        server.wait()


def record_seeds(work):
    for index, name, answer in answers(work):
        answer = shorten_bytes(answer)
        if index == 19:
            # The full operation for the report; the records target gets it cut down.
            write("fuzz_report_pdf", name + ".json", compact(answer))
            answer = {k: cut(v, 1) for k, v in answer.items()}
        write("fuzz_records", f"{index:02d}-{name}.json", bytes([index]) + compact(answer))
    # Pages at their edges: empty, without data, a null id, a scalar answer.
    for index, answer in [(0, {"total": 0, "data": [{"id": "x"}]}), (2, {"total": 1, "data": [{"id": None}, {}]}),
                          (13, None), (14, [1, 2]), (9, "text")]:
        write("fuzz_records", f"{index:02d}-edge-{type(answer).__name__}.json", bytes([index]) + compact(answer))
    # Notes and their entries as the brigade's server sends them ("created"/"updated" as texts).
    note = {"id": "n-1", "operation_id": "einsatz-01", "created": "1772716020000", "updated": "1772716080000",
            "headline": "Lage bei Eintreffen", "deleted": 0}
    entry = {"id": "e-1", "operation_id": "einsatz-01", "log_id": "n-1", "title": "content", "content": "Rauch aus dem Dach"}
    for index, name, answer in [(22, "notes", [note, dict(note, id="n-2", updated=1772716090000)]), (23, "note-entries", [entry])]:
        write("fuzz_records", f"{index:02d}-{name}.json", bytes([index]) + compact(answer))


def database_seeds():
    v1 = """CREATE TABLE operations(id VARCHAR PRIMARY KEY, online_id VARCHAR DEFAULT NULL, is_local INTEGER NOT NULL
            DEFAULT 0, begin INTEGER, year INTEGER, number INTEGER, comment TEXT, report TEXT, subcase VARCHAR,
            street VARCHAR, streetnumber VARCHAR, city VARCHAR, zip VARCHAR, deleted INTEGER NOT NULL DEFAULT 0);
            CREATE TABLE operation_logs(id VARCHAR PRIMARY KEY, operation_id STRING, created INTEGER, updated INTEGER,
            headline VARCHAR, deleted INTEGER NOT NULL DEFAULT 0);
            CREATE TABLE operation_log_entries(id VARCHAR PRIMARY KEY, operation_id STRING, log_id INTEGER,
            title VARCHAR, content TEXT);"""
    upgrade = """ALTER TABLE operations ADD leader_first_name VARCHAR; ALTER TABLE operations ADD leader_last_name VARCHAR;
                 ALTER TABLE operations ADD object_name VARCHAR; ALTER TABLE operations ADD comment2 VARCHAR;
                 ALTER TABLE operations ADD subcase_number VARCHAR; ALTER TABLE operations ADD end_time INTEGER;"""
    begin = 1772716020000 - 3600 * 1000  # an hour before the targets' clock, 2026-03-05 14:07 Berlin
    rows = f"""INSERT INTO operations(id, is_local, begin, year, number, comment, report, subcase, street, city, zip)
               VALUES ('op-1', 1, {begin}, 2026, 51, 'Tier in Notlage', 'Bericht', 'TH Tier', 'Hauptstraße', 'Altenbrück', '12345'),
                      ('op-2', 0, {begin - 86400000}, 2026, 50, NULL, NULL, NULL, NULL, NULL, NULL);
               INSERT INTO operation_logs VALUES ('log-1', 'op-1', {begin}, {begin + 60000}, 'Lage', 0),
                                                 ('log-2', 'op-1', {begin}, NULL, NULL, 1);
               INSERT INTO operation_log_entries VALUES ('e-1', 'op-1', 'log-1', 'Eintrag', 'Text'),
                                                        ('e-2', 'op-1', 'log-2', NULL, NULL);"""
    cases = [("v8-rows.db", v1 + upgrade + rows, 8, "delete"), ("v1-rows.db", v1 + rows.replace(", end_time", ""), 1, "delete"),
             ("v8-empty.db", v1 + upgrade, 8, "delete"), ("v8-wal.db", v1 + upgrade + rows, 8, "wal"),
             ("v9-newer.db", v1 + upgrade + rows, 9, "delete"), ("v3-wrong-columns.db", "CREATE TABLE operations(x);", 3, "delete")]
    with tempfile.TemporaryDirectory() as work:
        for name, script, version, journal in cases:
            path = os.path.join(work, name)
            db = sqlite3.connect(path)
            db.execute("PRAGMA page_size = 512")
            db.execute(f"PRAGMA journal_mode = {journal}")
            db.executescript(script)
            db.execute(f"PRAGMA user_version = {version}")
            db.commit()
            db.execute("VACUUM")
            db.close()
            write("fuzz_local_database", name, open(path, "rb").read())
    write("fuzz_local_database", "empty", b"")
    write("fuzz_local_database", "not-sqlite", b"SQLite format 2\0" + bytes(100))


def query_seeds():
    queries = [
        b"idparent=einsatz-01&$sort[datum]=-1&$sort[uhrzeit]=-1&$skip=0&$limit=100",
        b"operation_id=einsatz-06&$sort[title]=1&$select[]=id&$select[]=title&message_id[$ne]",
        b"$sort[leiststelleeinsatznummerjahr]=-1&$skip=0&$limit=100&torvel_status[$in][]=0&torvel_status[$in][]=1"
        b"&ebeginndate[$gte]=2026-02-26+14%3A07%3A00&torvel_taskforce=0",
        b"id[$in]=a&id[$in]=b&$select=id&$select=torvel_status",
        b"funktionstuechtig=1&$sort[funkrufname]=1",
        b"name%5B%24ne%5D=&x=%E4%F6+%zz&&=&$limit=-1",
    ]
    for i, query in enumerate(queries):
        write("fuzz_devserver_query", f"query-{i}", query)


def token_seeds():
    claims = [{"iat": 1772716020, "exp": 1772719620, "sub": "einsatzleiter"}, {"exp": 4102444800, "sub": "gast"},
              {"exp": "1", "sub": 1}, {"exp": -1e308, "sub": ""}]
    for i, claim in enumerate(claims):
        write("fuzz_devserver_token", f"claims-{i}.json", compact(claim))
    write("fuzz_devserver_token", "token", b"eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9.c2ln")


def pdf_pages_seeds():
    """The preview reads whole documents: a few of the templates (one page, several fields, a
    compressed content stream)."""
    for name in ("certificate.pdf", "form.pdf", "flate-content.pdf"):
        with open(os.path.join(CORPUS, "fuzz_pdf_form", name), "rb") as f:
            write("fuzz_pdf_pages", name, f.read())


def form_fixture_seeds():
    """Forms of the PDF tests the templates lack: a font with its own widths, a check box."""
    for name in ("widths_form.pdf", "checkbox_certificate_form.pdf"):
        with open(os.path.join(ROOT, "tests", "pdf", name), "rb") as f:
            write("fuzz_pdf_form", name, f.read())


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    with tempfile.TemporaryDirectory() as work:
        record_seeds(work)
    database_seeds()
    query_seeds()
    token_seeds()
    subprocess.run([sys.executable, os.path.join(ROOT, "fuzz", "make_templates.py")], check=True)
    pdf_pages_seeds()
    form_fixture_seeds()


if __name__ == "__main__":
    main()
